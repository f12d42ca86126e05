/*
 * Keeps bitmaps by name, with m_storedBytes always the sum of their bits.
 */
#include "protocol/GraphicStore.h"

namespace vprinter {

bool GraphicStore::store(const std::string &name, Bitmap bitmap) {
    auto old = m_graphics.find(name);
    std::size_t oldBytes = old == m_graphics.end() ? 0 : old->second->bits.size();
    // The graphic being replaced is taken off first, so a full store still accepts one of equal
    // size under the same name.
    if (m_storedBytes - oldBytes + bitmap.bits.size() > kMaxStoredBytes)
        return false;
    // When the new graphic is smaller, the unsigned difference wraps and the sum still comes out
    // right.
    m_storedBytes += bitmap.bits.size() - oldBytes;
    m_graphics[name] = std::make_shared<const Bitmap>(std::move(bitmap));
    return true;
}

std::shared_ptr<const Bitmap> GraphicStore::find(const std::string &name) const {
    auto found = m_graphics.find(name);
    return found == m_graphics.end() ? nullptr : found->second;
}

void GraphicStore::remove(const std::string &name) {
    auto found = m_graphics.find(name);
    if (found == m_graphics.end())
        return;
    m_storedBytes -= found->second->bits.size();
    m_graphics.erase(found);
}

} // namespace vprinter
