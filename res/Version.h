#pragma once

// The program's version information.

namespace Version {
inline constexpr const char* FileVersion = "2, 0, 0, 1";
inline constexpr const char* ProductVersion = "2, 0, 0, 1";
inline constexpr const char* ProductName = "Tomaret";
inline constexpr const char* FileDescription = "Tomaret book catalog client";
inline constexpr const char* InternalName = "tomaret";
inline constexpr const char* LegalCopyright = "The Tomaret developers";
// The same version in the dotted form that package tools and desktop files use.
inline constexpr const char* Dotted = "2.0.0.1";
}  // namespace Version
