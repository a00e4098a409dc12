#pragma once

// The C interface every reader module exports. Pixels are 8-bit RGBA, rows packed.
extern "C" {

// The extensions the module reads, as "*.CUT;*.MAT;".
typedef const char* (*OrviaReaderFormatsFunction)(void);

// Reads the file; 0 on success with `*pixels` owned by the module until released,
// else non-zero with a message in `error` (NUL-terminated, at most errorSize bytes).
typedef int (*OrviaReaderReadFunction)(const char* path, unsigned char** pixels, int* width, int* height, char* error,
                                       int errorSize);

typedef void (*OrviaReaderReleaseFunction)(unsigned char* pixels);

// What a module defines, under these names.
const char* orvia_reader_formats(void);
int orvia_reader_read(const char* path, unsigned char** pixels, int* width, int* height, char* error, int errorSize);
void orvia_reader_release(unsigned char* pixels);
}

#define ORVIA_READER_FORMATS_SYMBOL "orvia_reader_formats"
#define ORVIA_READER_READ_SYMBOL "orvia_reader_read"
#define ORVIA_READER_RELEASE_SYMBOL "orvia_reader_release"
