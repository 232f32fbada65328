/*
 * Stacks items in a centred column, each left edge half the window width minus half the item's
 * width.
 */
#include "reports/about.h"

namespace okv {

std::vector<ItemPos> centredColumn(int windowWidth, const std::vector<ItemSize>& items)
{
    std::vector<ItemPos> out;
    int top = 20;
    for (const ItemSize& s : items) {
        out.push_back({windowWidth / 2 - s.width / 2, top});
        top += s.height + 20;
    }
    return out;
}

} // namespace okv
