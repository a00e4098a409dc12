// orvia-module-reader: decodes one picture with a reader module in a process of its own.
//
// Standard input holds the module's path and the picture's path, each ended by a NUL byte
// (file names are bytes, not necessarily UTF-8, so they do not go on the command line).
// On success the exit status is 0 and standard output holds the picture: the four bytes
// "OMR1", its width and height as 32-bit integers in the machine's order, then its rows
// of 8-bit RGBA pixels. On failure the exit status is 1 and standard error holds why.

#include "imagemagick/ReaderModuleAbi.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

namespace {

constexpr int kErrorSize = 512;
constexpr char kMagic[4] = {'O', 'M', 'R', '1'};

int fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

bool writeAll(const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

template <typename Function>
Function symbol(void* library, const char* name) {
    return reinterpret_cast<Function>(::dlsym(library, name));
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// In a sanitizer build a crash inside a module still ends this process by its signal, as in
// a normal build: the program that asked for the picture tells a crash from a refusal by
// that, and taking the crashes of other people's decoders is what this process is for.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_abort=0:handle_sigfpe=0:handle_sigill=0";
}
#endif

int main() {
    const std::string input(std::istreambuf_iterator<char>(std::cin), {});
    const size_t firstEnd = input.find('\0');
    const size_t secondEnd = firstEnd == std::string::npos ? firstEnd : input.find('\0', firstEnd + 1);
    if (secondEnd == std::string::npos)
        return fail("expected a module path and a file path, each ended by NUL, on standard input");
    const std::string modulePath = input.substr(0, firstEnd);
    const std::string filePath = input.substr(firstEnd + 1, secondEnd - firstEnd - 1);

    void* library = ::dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return fail(::dlerror());
    const auto read = symbol<OrviaReaderReadFunction>(library, ORVIA_READER_READ_SYMBOL);
    const auto release = symbol<OrviaReaderReleaseFunction>(library, ORVIA_READER_RELEASE_SYMBOL);
    if (!read || !release)
        return fail(modulePath + " lacks the reader interface");

    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    char message[kErrorSize] = {};
    if (read(filePath.c_str(), &pixels, &width, &height, message, kErrorSize) != 0)
        return fail(message[0] ? message : "the module could not read the file");
    if (width <= 0 || height <= 0 || !pixels)
        return fail("the module returned an empty picture");
    const std::int32_t size[2] = {width, height};
    const bool written = writeAll(kMagic, sizeof kMagic) && writeAll(size, sizeof size) &&
                         writeAll(pixels, size_t(width) * size_t(height) * 4);
    release(pixels);
    return written ? 0 : fail("cannot write the picture to standard output");
}
