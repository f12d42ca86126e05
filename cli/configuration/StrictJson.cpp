/*
 * Runs a text through nlohmann's event parser without building a document, to find repeated keys
 * and syntax errors. Each open object has its own set of keys, and a path of current keys names
 * the place of a repeat. A callback that finds a problem records it and returns false, which ends
 * the parse, so the first problem is the one reported.
 */
#include "configuration/StrictJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Only keys are looked at; the values are Qt's to read.
class KeyChecker final : public nlohmann::json_sax<nlohmann::json> {
  public:
    std::optional<std::string> problem;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t &) override { return true; }
    bool string(string_t &) override { return true; }
    bool binary(binary_t &) override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }

    bool start_object(std::size_t) override {
        m_keys.emplace_back();
        return true;
    }
    bool end_object() override {
        m_keys.pop_back();
        // Drops the keys of the object just closed, keeping one for each object still open.
        m_path.resize(std::min(m_path.size(), m_keys.size()));
        return true;
    }
    bool key(string_t &name) override {
        // Keeps only the enclosing objects' keys, then adds this one: a second "darkness" inside
        // "setup" cuts the path to "setup" and reports "setup.darkness". Arrays add nothing to the
        // path.
        m_path.resize(m_keys.size() - 1);
        m_path.push_back(name);
        if (m_keys.back().insert(name).second)
            return true;
        std::string where;
        for (const std::string &part : m_path)
            where += (where.empty() ? "" : ".") + part;
        problem = "the key \"" + where + "\" is given twice";
        return false;
    }
    bool parse_error(std::size_t, const std::string &,
                     const nlohmann::detail::exception &error) override {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
        const std::string what = error.what();
        const std::size_t at = what.find("parse error at ");
        problem = "not JSON " + (at == std::string::npos ? what : what.substr(at + 12));
        return false;
    }

  private:
    std::vector<std::set<std::string>> m_keys; // by open object
    std::vector<std::string> m_path;           // the key of each open object's current value
};

} // namespace

std::optional<std::string> strictJsonProblem(const std::string &text) {
    KeyChecker checker;
    nlohmann::json::sax_parse(text, &checker);
    return checker.problem;
}
