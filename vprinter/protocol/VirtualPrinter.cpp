#include "protocol/VirtualPrinter.h"

#include "protocol/LineEnd.h"

#include "protocol/ElementReader.h"

#include <algorithm>
#include <charconv>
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

std::string line(const std::string &key, const std::string &value) {
    return key + "  " + value + std::string(kLineEnd);
}

bool wholeNumber(std::string_view text, int &value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() &&
           value >= -kMaxNumber && value <= kMaxNumber;
}

// Printer font "C" is monospaced: 16 dots high, each character 10 dots wide.
constexpr int kFontCAdvanceDots = 10;
constexpr int kConfigurationLineDots = 24;

// The line cut into pieces of at most width characters, after a ";" or a blank where the piece
// holds one.
std::vector<std::string> wrapped(std::string_view line, std::size_t width) {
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

int millimetresToDots(double millimetres, int dotsPerMm) {
    return static_cast<int>(std::lround(millimetres * dotsPerMm));
}

} // namespace

VirtualPrinter::VirtualPrinter(Identity identity, Warn warn, LabelOutput output)
    : identity_(std::move(identity)), warn_(std::move(warn)), output_(std::move(output)),
      setup_(factorySetup(dotsPerMm(identity_.dpi))), session_(std::make_unique<Session>(*this)) {}

VirtualPrinter::~VirtualPrinter() = default;

void VirtualPrinter::warn(const std::string &text) const {
    if (warn_) {
        warn_(text);
        return;
    }
    std::fprintf(stderr, "vprinter: warning: %s\n", text.c_str());
    std::fflush(stderr);
}

Label VirtualPrinter::newLabel() const {
    Label label;
    label.dotsPerMm = dotsPerMm(identity_.dpi);
    return label;
}

void VirtualPrinter::print(const Label &finished) {
    if (setup_.widthMm > kMaxSideMm || setup_.heightMm > kMaxSideMm) {
        warn("label of " + std::to_string(setup_.widthMm) + " x " +
             std::to_string(static_cast<long long>(setup_.heightMm)) + " mm refused: more than " +
             std::to_string(kMaxSideMm) + " mm a side");
        return;
    }
    Label label = finished;
    label.widthDots = std::max(0, millimetresToDots(setup_.widthMm, label.dotsPerMm));
    label.heightDots = std::max(0, millimetresToDots(setup_.heightMm, label.dotsPerMm));
    long long count =
        std::max(1, setup_.pageCount) * static_cast<long long>(std::max(1, setup_.copies));
    if (count > kMaxPrintedPerLabel) {
        warn(std::to_string(count) + " labels asked for at once; printing " +
             std::to_string(kMaxPrintedPerLabel));
        count = kMaxPrintedPerLabel;
    }
    printed_ += count;
    if (output_)
        output_(label, static_cast<int>(count));
}

std::string VirtualPrinter::statusReply(bool withJobs) const {
    std::string reply = line("Status", "00 Ready");
    if (withJobs)
        reply += line("Jobs", "0") + line("Printed", std::to_string(printed_));
    return reply;
}

std::string VirtualPrinter::networkReply() const {
    return line("IP", identity_.address + " static") + line("Netmask", "255.0.0.0") +
           line("Gateway", "0.0.0.0") + line("MAC", "02:00:5E:00:12:34") +
           line("Port", std::to_string(port_));
}

// A checkerboard of 1 mm squares over the whole label: every dot of the head prints.
Label VirtualPrinter::testPattern() const {
    Label label = newLabel();
    const int d = label.dotsPerMm;
    const int columns = std::clamp(setup_.widthMm, 0, kMaxSideMm);
    const int rows = std::clamp(static_cast<int>(setup_.heightMm), 0, kMaxSideMm);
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
    const int widthDots = std::clamp(setup_.widthMm, 0, kMaxSideMm) * label.dotsPerMm;
    const auto characters =
        static_cast<std::size_t>(std::max(1, (widthDots - 2 * margin) / kFontCAdvanceDots));
    const std::string reply = configurationReply(setup_, identity_);
    int y = margin;
    for (std::size_t start = 0; start < reply.size();) {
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

VirtualPrinter::Session::Session(VirtualPrinter &printer)
    : printer_(printer), stream_([&printer](const std::string &text) { printer.warn(text); }) {}

std::string VirtualPrinter::Session::receive(std::string_view bytes) {
    std::vector<Command> commands;
    stream_.feed(bytes, commands);
    std::string reply;
    for (const Command &command : commands)
        reply += handle(command);
    return reply;
}

void VirtualPrinter::Session::end() {
    std::vector<Command> commands;
    stream_.finish(commands);
    for (const Command &command : commands)
        handle(command);
    if (label_) {
        printer_.warn("connection ended inside a label; the label is dropped");
        label_.reset();
    }
    warnedFull_ = false;
}

std::string VirtualPrinter::Session::handle(const Command &command) {
    const std::string &head = command.head;
    if (head.starts_with("GS")) {
        std::string error;
        auto stored = readStoredGraphic(command, error);
        if (!stored) {
            printer_.warn("graphic not stored (" + error + ")");
            return {};
        }
        auto &graphics = printer_.graphics_;
        auto old = graphics.find(stored->first);
        std::size_t oldBytes = old == graphics.end() ? 0 : old->second->bits.size();
        if (printer_.storedBytes_ - oldBytes + stored->second.bits.size() > kMaxStoredBytes) {
            printer_.warn("graphic " + printable(stored->first) + " not stored: memory full");
            return {};
        }
        printer_.storedBytes_ += stored->second.bits.size() - oldBytes;
        graphics[stored->first] = std::make_shared<const Bitmap>(std::move(stored->second));
        return {};
    }
    if (command.hasData || isElementCommand(head)) {
        if (!label_) {
            printer_.warn("element outside a label ignored: " + printable(head));
            return {};
        }
        if (label_->elements.size() >= kMaxElements) {
            if (!warnedFull_)
                printer_.warn("more than " + std::to_string(kMaxElements) +
                              " elements in one label; the rest are ignored");
            warnedFull_ = true;
            return {};
        }
        if (head.starts_with("Y")) {
            std::string_view arguments = std::string_view(head).substr(1);
            int x = 0, y = 0;
            std::size_t firstComma = arguments.find(',');
            std::size_t secondComma = arguments.find(',', firstComma + 1);
            if (secondComma == std::string_view::npos ||
                !wholeNumber(arguments.substr(0, firstComma), x) ||
                !wholeNumber(arguments.substr(firstComma + 1, secondComma - firstComma - 1), y)) {
                printer_.warn("malformed command: " + printable(head));
                return {};
            }
            std::string graphicName(arguments.substr(secondComma + 1));
            auto found = printer_.graphics_.find(graphicName);
            if (found == printer_.graphics_.end()) {
                printer_.warn("no stored graphic named " + printable(graphicName));
                return {};
            }
            label_->elements.push_back(GraphicElement{x, y, found->second});
            return {};
        }
        std::string error;
        auto element = readElement(command, error);
        if (!element) {
            printer_.warn("malformed command (" + error + "): " + printable(head));
            return {};
        }
        label_->elements.push_back(std::move(*element));
        return {};
    }
    return handleLine(head);
}

std::string VirtualPrinter::Session::handleLine(const std::string &command) {
    if (command.empty())
        return {};
    if (command == "%L") {
        if (label_)
            printer_.warn("label started again before its end; the first is dropped");
        label_ = printer_.newLabel();
        warnedFull_ = false;
        return {};
    }
    if (command == "%E") {
        if (!label_) {
            printer_.warn("label end without a label start");
            return {};
        }
        printer_.print(*label_);
        label_.reset();
        return {};
    }
    if (command == "^XGET,CONFIG")
        return configurationReply(printer_.setup_, printer_.identity_);
    if (command == "~B")
        return modelLine(printer_.identity_) + std::string(kLineEnd);
    if (command == "~S,CHECK")
        return printer_.statusReply(false);
    if (command == "~S,STATUS")
        return printer_.statusReply(true);
    if (command == "^NS")
        return printer_.networkReply();
    if (command == "~T") {
        printer_.print(printer_.testPattern());
        return {};
    }
    if (command == "~V") {
        printer_.print(printer_.configurationLabel());
        return {};
    }
    if (command == "^Z") {
        printer_.setup_ = factorySetup(dotsPerMm(printer_.identity_.dpi));
        return {};
    }
    if (command == "~Z" || command == "~S,CANCEL") {
        label_.reset();
        return {};
    }
    if (command.starts_with("~MDELG,")) {
        // The window deletes before every store, so a name not stored is the usual case.
        auto found = printer_.graphics_.find(command.substr(7));
        if (found == printer_.graphics_.end())
            return {};
        printer_.storedBytes_ -= found->second->bits.size();
        printer_.graphics_.erase(found);
        return {};
    }
    for (std::string_view accepted : kAcceptedSilently)
        if (command == accepted)
            return {};
    if (applySetupCommand(printer_.setup_, command))
        return {};
    for (std::string_view prefix : kSetupPrefixes) {
        if (command.starts_with(prefix)) {
            printer_.warn("malformed setup command ignored: " + printable(command));
            return {};
        }
    }
    printer_.warn("unknown command ignored: " + printable(command));
    return {};
}

} // namespace vprinter
