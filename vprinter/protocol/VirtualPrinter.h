// The printer side of a conversation: bytes in, commands read as they arrive, reply bytes out,
// a label handed over at each label end. Setup and stored graphics outlive a connection, as a
// real printer's do; each connection has its own stream and label in progress.
#pragma once

#include "label/Label.h"
#include "protocol/CommandStream.h"
#include "protocol/ConfigurationReply.h"
#include "protocol/GraphicStore.h"
#include "protocol/LabelSetup.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vprinter {

// Each printed label: the label and how many times it came out.
using LabelOutput = std::function<void(const Label &, int count)>;

// One label end prints at most this many labels, whatever the copies and pages say.
constexpr int kMaxPrintedPerLabel = 100;
// Elements one label holds.
constexpr std::size_t kMaxElements = 10000;

class VirtualPrinter {
  public:
    // Warnings go to warn (standard error when empty); labels to output (dropped when empty).
    explicit VirtualPrinter(Identity identity, Warn warn = {}, LabelOutput output = {});
    ~VirtualPrinter();

    class Session {
      public:
        explicit Session(VirtualPrinter &printer);
        // Takes the bytes as they arrive, in any split; returns what the printer answers.
        std::string receive(std::string_view bytes);
        // The peer hung up: a last command without its line end still takes effect.
        void end();

      private:
        std::string handle(const Command &command);
        std::string handleLine(const std::string &line);

        VirtualPrinter &m_printer;
        CommandStream m_stream;
        std::optional<Label> m_label;
        bool m_warnedFull = false;
    };

    // A connection of its own.
    std::unique_ptr<Session> openSession() { return std::make_unique<Session>(*this); }

    // The one connection of a printer that has one at a time.
    std::string receive(std::string_view bytes) { return m_session->receive(bytes); }
    void endConnection() { m_session->end(); }

    // A printer that left the factory set up otherwise: it starts so, and "^Z" returns to it.
    void setFactorySetup(const LabelSetup &setup) { m_factory = m_setup = setup; }

    const LabelSetup &setup() const { return m_setup; }
    const Identity &identity() const { return m_identity; }
    void setPort(int port) { m_port = port; }
    bool hasGraphic(const std::string &name) const { return m_graphics.find(name) != nullptr; }

  private:
    void warn(const std::string &text) const;
    void print(const Label &label);
    Label newLabel() const;
    Label testPattern() const;
    Label configurationLabel() const;

    Identity m_identity;
    Warn m_warn;
    LabelOutput m_output;
    LabelSetup m_factory;
    LabelSetup m_setup;
    GraphicStore m_graphics;
    long long m_printed = 0;
    int m_port = 0;
    std::unique_ptr<Session> m_session;
};

} // namespace vprinter
