/*
 * Plays the printer behind a connection: bytes go in, replies come out, and finished labels go to
 * the output callback. Session::receive lets the command stream cut the bytes into commands;
 * handle deals with stored graphics and label elements and passes other lines to handleLine. An
 * open label belongs to the session from "%L" to "%E", while setup, stored graphics and the
 * printed count belong to the printer and outlast a label. Labels and the two built-in printouts
 * all go through print, which applies the setup. Bad input leads to a warning and is skipped.
 */
#include "protocol/VirtualPrinter.h"

#include "protocol/ElementReader.h"
#include "protocol/LineEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vprinter {
namespace {

// Commands a printer takes without an answer and without an effect on the picture.
constexpr std::string_view kAcceptedSilently[] = {
    "^XSET,NETCONFIG",
    "~S,ESA",
    "~S,ESZ",
    "~S,SENSOR,0",
};

// Prefixes of the setup commands, so a malformed one is reported as such.
constexpr std::string_view kSetupPrefixes[] = {"^Q", "^W", "^H", "^S",        "^P",
                                               "^C", "^E", "^R", "~S,OFFSET", "~Q"};

// Printer font "C" is monospaced: 16 dots high, each character 10 dots wide.
constexpr int kFontCAdvanceDots = 10;
// With characters 16 dots high, this leaves 8 dots between lines.
constexpr int kConfigurationLineDots = 24;

// The line cut into pieces of at most width characters, after a ";" or a blank where the piece
// holds one.
std::vector<std::string> wrapped(std::string_view line, std::size_t width) {
    // The search starts at width - 1, so a piece with its separator still fits. With width 10,
    // "^S4;^H8;^W60" becomes "^S4;^H8;" and "^W60". The width must be at least 1: otherwise a line
    // without a separator would never get shorter.
    std::vector<std::string> pieces;
    while (line.size() > width) {
        std::size_t cut = line.find_last_of("; ", width - 1);
        cut = cut == std::string_view::npos ? width : cut + 1;
        pieces.emplace_back(line.substr(0, cut));
        line.remove_prefix(cut);
    }
    pieces.emplace_back(line);
    return pieces;
}

// Rounds to the nearest dot: 25.4 mm at 12 dots per mm is 304.8, thus 305.
int millimetresToDots(double millimetres, int dotsPerMm) {
    return static_cast<int>(std::lround(millimetres * dotsPerMm));
}

} // namespace

// m_factory is computed from m_identity, as the parameter has been moved from, and m_setup is
// copied from m_factory. Members are initialized in the order of their declaration, so the class
// must declare them in this order.
VirtualPrinter::VirtualPrinter(Identity identity, Warn warn, LabelOutput output)
    : m_identity(std::move(identity)), m_warn(std::move(warn)), m_output(std::move(output)),
      m_factory(factorySetup(dotsPerMm(m_identity.dpi))), m_setup(m_factory),
      m_session(std::make_unique<Session>(*this)) {}

VirtualPrinter::~VirtualPrinter() = default;

// Without a callback the text goes to stderr.
void VirtualPrinter::warn(const std::string &text) const {
    if (m_warn) {
        m_warn(text);
        return;
    }
    std::fprintf(stderr, "vprinter: warning: %s\n", text.c_str());
    std::fflush(stderr);
}

Label VirtualPrinter::newLabel() const {
    Label label;
    label.dotsPerMm = dotsPerMm(m_identity.dpi);
    return label;
}

// Gives a finished label its size and number of copies and hands it on. Both are taken from the
// setup as it is now, so a size command sent between "%L" and "%E" still counts. A refused label
// is neither output nor added to the printed count.
void VirtualPrinter::print(const Label &finished) {
    if (m_setup.widthMm > kMaxSideMm || m_setup.heightMm > kMaxSideMm) {
        warn("label of " + std::to_string(m_setup.widthMm) + " x " +
             std::to_string(static_cast<long long>(m_setup.heightMm)) + " mm refused: more than " +
             std::to_string(kMaxSideMm) + " mm a side");
        return;
    }
    Label label = finished;
    label.widthDots = std::max(0, millimetresToDots(m_setup.widthMm, label.dotsPerMm));
    label.heightDots = std::max(0, millimetresToDots(m_setup.heightMm, label.dotsPerMm));
    // Zero and negative counts are taken as 1. One factor is widened before multiplying, as two
    // large int values would overflow; 2 pages of 3 copies make 6.
    long long count =
        std::max(1, m_setup.pageCount) * static_cast<long long>(std::max(1, m_setup.copies));
    if (count > kMaxPrintedPerLabel) {
        warn(std::to_string(count) + " labels asked for at once; printing " +
             std::to_string(kMaxPrintedPerLabel));
        count = kMaxPrintedPerLabel;
    }
    // Counts what is left after the cap, whether or not an output is set.
    m_printed += count;
    if (m_output)
        m_output(label, static_cast<int>(count));
}

// A checkerboard of 1 mm squares over the whole label: every dot of the head prints.
Label VirtualPrinter::testPattern() const {
    Label label = newLabel();
    const int d = label.dotsPerMm;
    const int columns = std::clamp(m_setup.widthMm, 0, kMaxSideMm);
    const int rows = std::clamp(static_cast<int>(m_setup.heightMm), 0, kMaxSideMm);
    // Odd rows start one column later: with four columns, row 0 fills 0 and 2 and row 1 fills 1
    // and 3. The element limit is tested between rows, so a row once begun is completed.
    for (int row = 0; row < rows && label.elements.size() < kMaxElements; ++row)
        for (int column = row % 2; column < columns; column += 2)
            label.elements.push_back(
                ShapeElement{ShapeKind::Fill, {column * d, row * d, d, d, 0, 0, 0}});
    return label;
}

// The configuration reply, one line under another in printer font "C", each line wrapped to the
// label's width.
Label VirtualPrinter::configurationLabel() const {
    Label label = newLabel();
    const int margin = label.dotsPerMm;
    const int widthDots = std::clamp(m_setup.widthMm, 0, kMaxSideMm) * label.dotsPerMm;
    // Whole characters between the two margins: 60 mm at 12 dots per mm gives (720 - 24) / 10 =
    // 69. The minimum of 1 is what wrapped needs to make progress on a very narrow label.
    const auto characters =
        static_cast<std::size_t>(std::max(1, (widthDots - 2 * margin) / kFontCAdvanceDots));
    const std::string reply = configurationReply(m_setup, m_identity);
    int y = margin;
    for (std::size_t start = 0; start < reply.size();) {
        // This relies on each line of the reply ending with kLineEnd. If the last one did not, end
        // would be npos and start would wrap back to 1 instead of ending the loop.
        std::size_t end = reply.find(kLineEnd, start);
        for (std::string &piece :
             wrapped(std::string_view(reply).substr(start, end - start), characters)) {
            TextElement text;
            text.x = margin;
            text.y = y;
            text.font = "C";
            text.bytes = std::move(piece);
            label.elements.push_back(std::move(text));
            y += kConfigurationLineDots;
        }
        start = end + kLineEnd.size();
    }
    return label;
}

// The callback holds a reference to the printer, so the printer must outlive the session and stay
// where it is.
VirtualPrinter::Session::Session(VirtualPrinter &printer)
    : m_printer(printer), m_stream([&printer](const std::string &text) { printer.warn(text); }) {}

// One call may complete several commands or none. Their replies are joined in command order, and
// the result is empty when nothing was asked or a command is still incomplete.
std::string VirtualPrinter::Session::receive(std::string_view bytes) {
    std::vector<Command> commands;
    m_stream.feed(bytes, commands);
    std::string reply;
    for (const Command &command : commands)
        reply += handle(command);
    return reply;
}

// Replies are dropped, as the connection they would go to has ended. The stream is finished before
// the open label is checked, so a last "%E" without CR LF still prints its label.
void VirtualPrinter::Session::end() {
    std::vector<Command> commands;
    m_stream.finish(commands);
    for (const Command &command : commands)
        handle(command);
    if (m_label) {
        m_printer.warn("connection ended inside a label; the label is dropped");
        m_label.reset();
    }
    m_warnedFull = false;
}

// Returns the reply text, which is empty for everything that gets no answer. The order of the
// branches matters: GS carries data as well, and unless taken first it would be treated as an
// element and ignored outside a label.
std::string VirtualPrinter::Session::handle(const Command &command) {
    const std::string &head = command.head;
    if (head.starts_with("GS")) {
        std::string error;
        auto stored = readStoredGraphic(command, error);
        if (!stored) {
            m_printer.warn("graphic not stored (" + error + ")");
            return {};
        }
        if (!m_printer.m_graphics.store(stored->first, std::move(stored->second)))
            m_printer.warn("graphic " + printable(stored->first) + " not stored: memory full");
        return {};
    }
    if (command.hasData || isElementCommand(head)) {
        if (!m_label) {
            m_printer.warn("element outside a label ignored: " + printable(head));
            return {};
        }
        // The limit is tested before the command is read, so excess elements cost no parsing, and
        // the flag keeps it to one warning per label.
        if (m_label->elements.size() >= kMaxElements) {
            if (!m_warnedFull)
                m_printer.warn("more than " + std::to_string(kMaxElements) +
                               " elements in one label; the rest are ignored");
            m_warnedFull = true;
            return {};
        }
        // Placements are resolved here because the graphic store belongs to the printer, out of
        // reach of readElement.
        if (head.starts_with("Y")) {
            auto placement = readPlacement(head);
            if (!placement) {
                m_printer.warn("malformed command: " + printable(head));
                return {};
            }
            auto bitmap = m_printer.m_graphics.find(placement->name);
            if (!bitmap) {
                m_printer.warn("no stored graphic named " + printable(placement->name));
                return {};
            }
            // The element shares ownership of the bitmap, so deleting or replacing the stored
            // graphic later does not change this label.
            m_label->elements.push_back(
                GraphicElement{placement->x, placement->y, std::move(bitmap)});
            return {};
        }
        std::string error;
        auto element = readElement(command, error);
        if (!element) {
            m_printer.warn("malformed command (" + error + "): " + printable(head));
            return {};
        }
        m_label->elements.push_back(std::move(*element));
        return {};
    }
    return handleLine(head);
}

// Handles commands without data that are not elements. Fixed commands are compared as a whole, so
// extra characters make them fall through to the setup commands and finally to the warnings at the
// end.
std::string VirtualPrinter::Session::handleLine(const std::string &command) {
    if (command.empty())
        return {};
    if (command == "%L") {
        if (m_label)
            m_printer.warn("label started again before its end; the first is dropped");
        // Replaces a label still open; its elements are lost.
        m_label = m_printer.newLabel();
        m_warnedFull = false;
        return {};
    }
    if (command == "%E") {
        if (!m_label) {
            m_printer.warn("label end without a label start");
            return {};
        }
        m_printer.print(*m_label);
        m_label.reset();
        return {};
    }
    if (command == "^XGET,CONFIG")
        return configurationReply(m_printer.m_setup, m_printer.m_identity);
    if (command == "~B")
        return modelLine(m_printer.m_identity) + std::string(kLineEnd);
    if (command == "~S,CHECK")
        return statusReply(false, m_printer.m_printed);
    if (command == "~S,STATUS")
        return statusReply(true, m_printer.m_printed);
    if (command == "^NS")
        return networkReply(m_printer.m_identity, m_printer.m_port);
    // The test pattern and the configuration label go through print too, so page count and copies
    // apply to them. A label being built stays open.
    if (command == "~T") {
        m_printer.print(m_printer.testPattern());
        return {};
    }
    if (command == "~V") {
        m_printer.print(m_printer.configurationLabel());
        return {};
    }
    // Only the setup goes back to its factory state; stored graphics, the printed count and an
    // open label stay.
    if (command == "^Z") {
        m_printer.m_setup = m_printer.m_factory;
        return {};
    }
    // Drops the open label without a warning, and does nothing when there is none.
    if (command == "~Z" || command == "~S,CANCEL") {
        m_label.reset();
        return {};
    }
    if (command.starts_with("~MDELG,")) {
        // The window deletes before every store, so a name not stored is the usual case.
        m_printer.m_graphics.remove(command.substr(7));
        return {};
    }
    for (std::string_view accepted : kAcceptedSilently)
        if (command == accepted)
            return {};
    // False means malformed as well as unknown; the prefixes below tell the two apart for the
    // warning.
    if (applySetupCommand(m_printer.m_setup, command))
        return {};
    for (std::string_view prefix : kSetupPrefixes) {
        if (command.starts_with(prefix)) {
            m_printer.warn("malformed setup command ignored: " + printable(command));
            return {};
        }
    }
    m_printer.warn("unknown command ignored: " + printable(command));
    return {};
}

} // namespace vprinter
