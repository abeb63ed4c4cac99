/*
 * Fills in the MenuSpec fields for each kind of entry; separators and popups get the id 0.
 */
#include "framework/ui/resources.h"

namespace fw {

MenuSpec MenuItem(int id, QString text) {
    return MenuSpec{id, std::move(text), {}, false};
}

MenuSpec MenuSeparator() {
    return MenuSpec{0, {}, {}, true};
}

MenuSpec MenuPopup(QString text, std::vector<MenuSpec> items) {
    return MenuSpec{0, std::move(text), std::move(items), false};
}

} // namespace fw
