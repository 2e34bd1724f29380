// The locale variables set for one test and put back afterwards; nullptr
// unsets a variable.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mornelle::testing {

// Sets the locale variables for one test and puts the old ones back.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* lcAll, const char* lcCtype, const char* lang)
    {
        Set("LC_ALL", lcAll);
        Set("LC_CTYPE", lcCtype);
        Set("LANG", lang);
    }
    ~LocaleEnvironment()
    {
        for (auto& [name, value] : saved_) value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

private:
    void Set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace mornelle::testing
