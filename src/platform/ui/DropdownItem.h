#pragma once
// A row of an open drop-down list (or, with index -1, the see-through cover behind the
// list): a tap picks the row's option (or closes the list).
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

class Dropdown;

class DropdownItem : public UiBehaviour, public IPointerClickHandler {
public:
    Ref<Dropdown> owner;  // the drop-down that opened the list
    int index = -1;       // the option of the row; -1 for the cover

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Platform
