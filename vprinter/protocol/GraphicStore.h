// The graphics a printer keeps by name ("GS" stores, "Y" places, "~MDELG" deletes): they outlive
// a connection, as a real printer's memory does, and hold at most kMaxStoredBytes together.
#pragma once

#include "label/Label.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace vprinter {

constexpr std::size_t kMaxStoredBytes = 64u * 1024 * 1024;

class GraphicStore {
  public:
    // Replaces a graphic of the same name. False, keeping what was stored, when the store would
    // then hold more than kMaxStoredBytes.
    bool store(const std::string &name, Bitmap bitmap);

    // nullptr when no graphic has the name.
    std::shared_ptr<const Bitmap> find(const std::string &name) const;

    // A name not stored is no error.
    void remove(const std::string &name);

  private:
    std::map<std::string, std::shared_ptr<const Bitmap>> m_graphics;
    std::size_t m_storedBytes = 0;
};

} // namespace vprinter
