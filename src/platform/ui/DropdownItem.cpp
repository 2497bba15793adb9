/*
 * Passes a tap to the owning drop-down, doing nothing once that owner is gone.
 */
#include "platform/ui/DropdownItem.h"

#include "platform/ui/Dropdown.h"

namespace Platform {

void DropdownItem::OnPointerClick(PointerEventData&) {
    Dropdown* d = owner.Get();
    if (!d) return;
    if (index < 0)
        d->Hide();
    else
        d->OnItemPicked(index);
}

}  // namespace Platform
