/*
 * Checks who is called when an event is raised, and in what order, as subscriptions come and go. A
 * subscription is identified by its target together with its handler, for member functions and
 * lambdas alike. Component targets additionally drop out once they are destroyed.
 */
#include "platform/core/Event.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

struct Listener {
    std::vector<int> got;
    void OnValue(int v) { got.push_back(v); }
    // Stores the value negated, so one list shows which handler ran.
    void Other(int v) { got.push_back(-v); }
};

class Listening : public Component {
public:
    int calls = 0;
    void OnValue(int) { ++calls; }
};

TEST(EventTest, SameTargetAndHandlerIsOneIdentityRemovedMostRecentFirst) {
    Event<int> e;
    Listener a, b;
    e.Subscribe(&a, &Listener::OnValue);
    e.Subscribe(&a, &Listener::OnValue);
    e.Subscribe(&b, &Listener::OnValue);
    e.Subscribe(&a, &Listener::Other);
    e.Raise(1);
    EXPECT_EQ(a.got, (std::vector<int>{1, 1, -1}));
    // Removes one of the two equal subscriptions, so raising 2 reaches this handler once and then
    // Other, giving 2 and -2.
    e.Unsubscribe(&a, &Listener::OnValue);
    e.Unsubscribe(&b, &Listener::Other);  // never subscribed: nothing changes
    a.got.clear();
    b.got.clear();
    e.Raise(2);
    EXPECT_EQ(a.got, (std::vector<int>{2, -2}));
    EXPECT_EQ(b.got, (std::vector<int>{2}));
}

TEST(EventTest, ChangesDuringARaiseAreSafe) {
    Event<> e;
    std::vector<std::string> order;
    Listener owner;
    // Kept in a variable because the same callable is needed again to unsubscribe it.
    auto second = [&] { order.push_back("second"); };
    e.Subscribe(&owner, [&] {
        order.push_back("first");
        e.Unsubscribe(&owner, second);
        // Subscribed during a raise, it waits for the next one. The second raise adds another
        // copy, which again does not run yet.
        e.Subscribe(&order, [&] { order.push_back("late"); });
    });
    e.Subscribe(&owner, second);
    e.Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    order.clear();
    e.Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}

TEST(EventTest, RaisingWithNobodyListeningDoesNothing) {
    Event<bool> e;
    e.Raise(true);
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

class EventComponentTest : public TestSupport::EngineFixture {};

TEST_F(EventComponentTest, DestroyedComponentIsNeverCalled) {
    Event<int> e;
    auto* c = Node("n")->AddComponent<Listening>();
    e.Subscribe(c, &Listening::OnValue);
    e.Raise(1);
    EXPECT_EQ(c->calls, 1);
    Destroy(&c->Node());
    Frames(1);
    e.Raise(2);  // would touch freed memory if held strongly (ASan watches this)
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

}  // namespace
