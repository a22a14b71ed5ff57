#pragma once
// The application's version string as the build sets it, for the version label.

#include <string>

class ApplicationVersion {
public:
    ApplicationVersion() = delete;
    /// The project version, such as "0.1.0".
    static std::string text();
};
