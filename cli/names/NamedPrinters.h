// The printers named on the command line and in printer files, each worked once: two names are
// one printer when they share a destination (localhost:9100, 127.0.0.1:9100 and
// [::ffff:127.0.0.1]:9100 are one), so that no printer is written by two connections at once.
#pragma once

#include "names/PrinterName.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct MergedName {
    std::string name;    // as given
    std::string printer; // the name the printer is worked under
};

class NamedPrinters {
  public:
    // The host names are looked up at most jobs at a time.
    NamedPrinters(const std::vector<PrinterName> &named, int jobs);

    // One entry for each name given: the printer where it is first named, with its other names
    // in alsoNamed; nothing where an earlier name is of the same printer.
    const std::vector<std::optional<PrinterName>> &distinct() const { return m_distinct; }
    // Each name given for a printer under another name, in the order given.
    const std::vector<MergedName> &merged() const { return m_merged; }
    // Every destination the printers named are reached at (as ipv4Destination writes an IPv4
    // one): a range's address among them is worked under that name alone.
    std::vector<std::string> destinations() const;

  private:
    std::vector<std::optional<PrinterName>> m_distinct;
    std::vector<MergedName> m_merged;
    std::map<std::string, std::size_t> m_printerAt; // destination -> entry of m_distinct
};
