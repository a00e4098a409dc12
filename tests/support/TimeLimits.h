#pragma once

namespace orvia::test {

// How many times a test's time limit stretches in this build. A limit stands for "at once"
// or "without waiting for the other program", not for a speed, and the sanitizers make
// every instruction several times slower.
inline constexpr int kTimeLimitScale =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    10;
#else
    1;
#endif

}  // namespace orvia::test
