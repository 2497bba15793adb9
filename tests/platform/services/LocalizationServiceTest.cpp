/*
 * Checks which language the table service picks at start, how it switches, and what it does with
 * tables that are damaged or incomplete. The choice comes from a stored preference, then the
 * system locale, then English; the fixture stands in for the preference store, so a test can see
 * both what the service reads and what it writes back. Phrases are then looked up in the chosen
 * table, and problems are checked through the error log. The fake is held to the same lookup and
 * fallback behaviour.
 */
#include "ServiceTestSupport.h"
#include "platform/services/FakeLocalizationService.h"
#include "platform/services/TableLocalizationService.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using namespace Platform;

namespace {

class LocalizationTest : public TestSupport::EngineFixture {
protected:
    // A preference store of one entry.
    LanguagePersistence Stored(std::optional<std::string> value) {
        stored_ = std::move(value);
        // The first callback reads the entry and the second writes it, both through this, so the
        // service must not use them after the fixture is gone.
        return {[this] { return stored_; }, [this](const std::string& v) { stored_ = v; }};
    }
    std::optional<std::string> stored_;
};

TEST_F(LocalizationTest, APhraseWithoutTranslationHasNoneAndFallsBackToItself) {
    // With no preference callbacks the locale decides, and "de_DE.UTF-8" is cut down to "de".
    TableLocalizationService german(TableLocalizationService::DefaultFolder(), {}, "de_DE.UTF-8");
    ASSERT_EQ(german.Language(), "de");
    EXPECT_EQ(german.Translate("Ready"), "Bereit");
    EXPECT_EQ(german.Translate("No such phrase"), std::nullopt);
    EXPECT_EQ(german.TranslateOr("No such phrase"), "No such phrase");
    EXPECT_EQ(german.TranslateOr("You"), "Du");

    FakeLocalizationService fake;
    EXPECT_EQ(fake.Translate("You"), std::nullopt);
    fake.SetTranslation("de", "You", "Du");
    // The German entry exists but German is not the current language yet, so the phrase itself
    // comes back.
    EXPECT_EQ(fake.TranslateOr("You"), "You");
    ASSERT_TRUE(fake.SetLanguage("de"));
    EXPECT_EQ(fake.TranslateOr("You"), "Du");
    EXPECT_FALSE(fake.SetLanguage("fr"));
}

TEST_F(LocalizationTest, TheStoredChoiceComesFirstThenTheSystemsLanguageThenEnglish) {
    struct Case {
        std::optional<std::string> stored;
        std::string locale;
        std::string expected;
    };
    // Only the language part of a locale counts, in either case: "ES" and "es_ES@euro" both give
    // "es". An empty stored value is treated like none, and a stored "fr" falls through to the
    // locale, so "de_AT" gives "de".
    const Case cases[] = {
        {"es", "de_DE.UTF-8", "es"},
        {std::nullopt, "de_DE.UTF-8", "de"},
        {std::nullopt, "ES", "es"},
        {"", "es_ES@euro", "es"},
        {"fr", "de_AT", "de"},       // a stored language without a table is passed over
        {"../../etc/x", "C", "en"},  // stored text that is no language code never names a file
        {std::nullopt, "fr_FR.UTF-8", "en"},
        {std::nullopt, "POSIX", "en"},
        {std::nullopt, "", "en"},
    };
    for (const auto& c : cases) {
        // Stored() resets stored_ for each case, so the check below would notice if the
        // constructor wrote its choice back.
        TableLocalizationService service(TableLocalizationService::DefaultFolder(), Stored(c.stored),
                                         c.locale);
        EXPECT_EQ(service.Language(), c.expected)
            << "stored " << c.stored.value_or("(none)") << ", locale " << c.locale;
        EXPECT_EQ(stored_, c.stored) << "the start-up choice is not stored";
    }
    EXPECT_EQ(Log::ErrorCount(), 0u);
}

TEST_F(LocalizationTest, SetLanguageSwitchesTablesKeepsTheChoiceAndRefusesUnknownOnes) {
    TableLocalizationService service(TableLocalizationService::DefaultFolder(), Stored(std::nullopt),
                                     "en_GB");
    std::vector<std::string> changes;
    int owner = 0;
    service.LanguageChanged.Subscribe(&owner,
                                      [&](const std::string& language) { changes.push_back(language); });
    EXPECT_EQ(service.Translate("Free"), "Free");

    ASSERT_TRUE(service.SetLanguage("es"));
    EXPECT_EQ(service.Translate("Ready"), "Listo");
    EXPECT_EQ(stored_, "es");
    EXPECT_FALSE(service.SetLanguage("fr"));
    EXPECT_FALSE(service.SetLanguage("../de"));
    EXPECT_EQ(service.Language(), "es");
    EXPECT_EQ(stored_, "es");
    // Of the three SetLanguage calls only the accepted one raises the event; the two refusals each
    // log an error instead and leave the language and the stored choice alone.
    EXPECT_EQ(changes, std::vector<std::string>{"es"});
    EXPECT_EQ(Log::ErrorCount(), 2u);
}

TEST_F(LocalizationTest, ABrokenTableLeavesPhrasesUntranslatedAndReportsBadEntries) {
    ServiceTest::TempFolder folder;
    folder.Write("de.json", "[\"not\", \"an object\"]");
    folder.Write("es.json", R"({"Free": "Gratis", "Ready": 3, "You": ""})");
    TableLocalizationService german(folder.Path().string(), {}, "de");
    // The file exists, so German is still selected even though its content is an array and yields
    // no phrases.
    EXPECT_EQ(german.Language(), "de");
    EXPECT_EQ(german.Translate("Free"), std::nullopt);
    EXPECT_TRUE(ErrorMentions({"de.json", "not a JSON object"}));

    // Entries are judged one by one: the number under "Ready" is reported and dropped, while
    // "Free" beside it stays usable.
    TableLocalizationService spanish(folder.Path().string(), {}, "es");
    EXPECT_EQ(spanish.Translate("Free"), "Gratis");
    EXPECT_EQ(spanish.Translate("Ready"), std::nullopt);
    EXPECT_EQ(spanish.Translate("You"), std::nullopt);  // blank: not translated yet
    EXPECT_TRUE(ErrorMentions({"es.json", "\"Ready\""}));
}

TEST_F(LocalizationTest, ADamagedTableIsReportedAndTheGameGoesOnInEnglish) {
    // The nested case is balanced and so well-formed JSON; it must be refused for its type,
    // without the depth doing harm. The NUL case passes its length, 19, because a string made from
    // the bare literal would end after 13 characters and merely repeat the cut-off case.
    const struct {
        const char* what;
        std::string text;
        const char* reported;
    } cases[] = {
        {"a number beyond double range", R"({"Free": "Gratis", "Ready": 1e400})", "not a JSON object"},
        {"nested 20,000 deep", R"({"Free": )" + std::string(20000, '[') + std::string(20000, ']') + "}",
         "\"Free\" is not text"},
        {"cut off", R"({"Free": "Gra)", "not a JSON object"},
        {"a NUL inside", std::string("{\"Free\": \"Gra\0tis\"}", 19), "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto table = TableLocalizationService::ReadTable(c.text, "tables/de.json");
        EXPECT_TRUE(table.empty());
        EXPECT_TRUE(ErrorMentions({"tables/de.json", c.reported}));
        // Several cases expect the same words, so an earlier report left in the log could satisfy
        // a later check.
        Log::ClearErrors();
    }
    // A folder where a table should be is no table at all.
    ServiceTest::TempFolder folder;
    std::filesystem::create_directories(folder / "de.json");
    TableLocalizationService service(folder.Path().string(), {}, "de");
    EXPECT_EQ(service.Language(), "en");
    EXPECT_EQ(service.TranslateOr("Free"), "Free");
}

TEST(LocalizationLocale, TheEnvironmentIsReadInTheCLibrarysOrder) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The environment belongs to the whole process, so it is saved here and put back at the end.
    // The values are copied because setenv may invalidate what getenv returned, and nullopt keeps
    // "unset" apart from "empty".
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(names[i])) saved[i] = v;

    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_MESSAGES", "", 1);  // empty counts as unset
    setenv("LC_ALL", "es_ES.UTF-8", 1);
    EXPECT_EQ(LocalizationService::SystemLocale(), "es_ES.UTF-8");
    unsetenv("LC_ALL");
    // With LC_ALL gone and LC_MESSAGES empty, the lookup reaches LANG.
    EXPECT_EQ(LocalizationService::SystemLocale(), "de_DE.UTF-8");

    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], saved[i]->c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

}  // namespace
