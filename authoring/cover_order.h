#pragma once
// The extensions of an album's cover, intro.<extension> in its mirror
// folder, in the order Compile looks for them: the first found is the one
// packed for the disc.
inline constexpr const char* kCompiledCoverExtensions[] = {"jpg", "bmp", "gif", "jpeg"};
