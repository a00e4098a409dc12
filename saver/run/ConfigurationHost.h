#pragma once

namespace orvia {

// What the full-screen window asks of the configuration window, which owns the
// settings record and its loading.
class ConfigurationHost {
public:
    virtual ~ConfigurationHost() = default;
    // Loads the settings record and prepares the display; the first show of either
    // window does it, once per process.
    virtual void Setup() = 0;
    // Shows the configuration window modally over the run, until it is closed.
    virtual void showModalOverRun() = 0;
};

}  // namespace orvia
