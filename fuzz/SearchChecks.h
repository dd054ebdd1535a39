#pragma once
// The check of the configuration search order: the folders come from the environment, which anyone who starts
// the program sets.

#include "tools/Config.h"

#include <string>
#include <string_view>
#include <vector>

namespace fuzzcheck {

namespace detail {

// The rules as written: the working directory's file; the user's folder, XDG_CONFIG_HOME when it is absolute,
// else HOME/.config when HOME is; then every absolute folder of XDG_CONFIG_DIRS, /etc/xdg when it is empty.
inline std::vector<std::string> LiteralCandidates(const std::string& configHome, const std::string& home,
                                                  const std::string& configDirs) {
    const std::string file = "/tafolo/zelbo.cfg";
    std::vector<std::string> candidates{"zelbo.cfg"};
    if (!configHome.empty() && configHome[0] == '/') {
        candidates.push_back(configHome + file);
    } else if (!home.empty() && home[0] == '/') {
        candidates.push_back(home + "/.config" + file);
    }
    std::string entry;
    for (const char c : (configDirs.empty() ? std::string("/etc/xdg") : configDirs) + ":") {
        if (c != ':') {
            entry += c;
            continue;
        }
        if (!entry.empty() && entry[0] == '/') {
            candidates.push_back(entry + file);
        }
        entry.clear();
    }
    return candidates;
}

// Runs of slashes name the same folder as one.
inline std::string OneSlash(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c != '/' || out.empty() || out.back() != '/') {
            out += c;
        }
    }
    return out;
}

} // namespace detail

// ConfigFileCandidates on any environment: the same folders in the same order as the rules as written, each
// candidate the file tafolo/zelbo.cfg joined to its folder with one slash.
// Input: XDG_CONFIG_HOME, NUL, HOME, NUL, XDG_CONFIG_DIRS (missing parts are empty).
inline std::string CheckConfigSearch(std::string_view input) {
    std::string parts[3];
    for (std::size_t i = 0, part = 0; i < input.size() && part < 3; ++i) {
        if (input[i] == '\0') {
            ++part;
        } else if (part < 3) {
            parts[part] += input[i];
        }
    }
    const std::vector<std::string> candidates = ConfigFileCandidates(parts[0], parts[1], parts[2]);
    const std::vector<std::string> expected = detail::LiteralCandidates(parts[0], parts[1], parts[2]);
    std::string listed;
    for (const std::string& candidate : candidates) {
        listed += " [" + candidate + "]";
    }
    if (candidates.size() != expected.size()) {
        return "ConfigFileCandidates gave" + listed + ", the rules " + std::to_string(expected.size()) + " paths";
    }
    const std::string_view file = "/tafolo/zelbo.cfg";
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string& candidate = candidates[i];
        if (detail::OneSlash(candidate) != detail::OneSlash(expected[i])) {
            return "ConfigFileCandidates gave" + listed + ", the rules [" + expected[i] + "] at " + std::to_string(i);
        }
        if (i > 0 && (!candidate.ends_with(file) ||
                      std::string_view(candidate).substr(0, candidate.size() - file.size()).ends_with('/'))) {
            return "ConfigFileCandidates joined a folder with more than one slash:" + listed;
        }
    }
    return {};
}

} // namespace fuzzcheck
