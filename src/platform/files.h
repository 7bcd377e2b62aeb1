// Paths, environment and whole-file input/output.
#pragma once

#include <optional>
#include <string>

namespace vardolin::platform {

// Texts are UTF-8 throughout; on Windows the layer converts to and from UTF-16.

// Full path of the running executable; nullopt with `error` set when the
// system cannot tell.
std::optional<std::string> executablePath(std::string& error);

// The path in canonical form: absolute, symbolic links resolved and, on
// Windows, long names in the case stored on disk. The path must exist.
std::optional<std::string> canonicalPath(const std::string& path, std::string& error);

// The directory part of a path ("" when it has none).
std::string directoryOf(const std::string& path);

// An environment variable's value; nullopt when it is not set.
std::optional<std::string> environmentVariable(const std::string& name);

// Reads the whole file. nullopt with `error` set when it cannot be opened
// (`openFailed` true) or read (`openFailed` false).
std::optional<std::string> readWholeFile(const std::string& path, std::string& error,
                                         bool& openFailed);

enum class WriteFailure { None, Create, Write };

// Replaces the file's content in one step: the bytes go into a new file in the
// same directory, which is flushed to disk and then renamed over `path`. On
// failure the old file is left as it was and the temporary file is removed.
// `Create` means the new file could not be created, `Write` that writing,
// flushing or the rename failed.
WriteFailure replaceFile(const std::string& path, const std::string& bytes, std::string& error);

} // namespace vardolin::platform
