#pragma once
// The two ways the fast path goes through bytes: sixteen at a time with the
// SSE2 instructions, which every x86-64 processor has, or one at a time, as
// on a processor without them. Both are built on every build (where the
// build has no SSE2 the first is the second); the lists go the first way, and
// the tests check each against the plain rules.
namespace cardbytes {

enum class Way { Plain, Sse2 };
#if defined(__SSE2__)
inline constexpr bool kHaveSse2 = true;
#else
inline constexpr bool kHaveSse2 = false;
#endif
// The way the lists go.
inline constexpr Way kFastest = Way::Sse2;

} // namespace cardbytes
