#pragma once
#include "engine/scene/DrawDetail.hpp"

#include <string_view>

namespace throng {

// The detail a renderer can carry, from the OpenGL driver's GL_RENDERER and GL_VENDOR strings:
// Light on a software rasteriser (every pixel is shaded on the processor, so smoothed edges
// and overdraw cost a frame rate), Full on a graphics card. A browser passes on the name of
// the driver under it, software ones included.
DetailLevel detailForRenderer(std::string_view renderer, std::string_view vendor);

// "full", "light" or "low", for the log and the benchmarks' labels.
const char* detailName(DetailLevel level);

} // namespace throng
