/*
 * Passes each field of the layout element to a visitor under its own name; LayoutUtility reads the
 * same fields when a parent group measures the node.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/Reflection.h"

namespace Platform {

void LayoutElement::Reflect(FieldVisitor& v) {
    v("ignoreLayout", ignoreLayout);
    v("minWidth", minWidth);
    v("minHeight", minHeight);
    v("preferredWidth", preferredWidth);
    v("preferredHeight", preferredHeight);
    v("flexibleWidth", flexibleWidth);
    v("flexibleHeight", flexibleHeight);
    v("layoutPriority", layoutPriority);
}

}  // namespace Platform
