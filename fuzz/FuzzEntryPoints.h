#pragma once

#include <cstddef>
#include <cstdint>

// The entry points libFuzzer calls, defined by each target. The initializer is optional,
// hence weak: the drivers call it only when a target has one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
