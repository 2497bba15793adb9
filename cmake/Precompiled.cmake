# sr_precompile(target)
# Precompiles the headers nearly every source of a module parses: the standard library
# parts the code uses most and the math library, through the game's own Math.h so that
# its configuration macros come first. The JSON library stays out: few files read JSON,
# and every file would pay for loading it. SR_PCH=OFF builds without, which also shows
# a file that forgot an include the precompiled header was providing.
option(SR_PCH "Precompile the common third-party and standard headers" ON)

function(sr_precompile target)
  if(NOT SR_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE
    <algorithm> <cmath> <cstdint> <functional> <memory> <optional> <string> <string_view>
    <unordered_map> <vector>
    "${CMAKE_SOURCE_DIR}/src/platform/core/Math.h")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 forgets that a header read from a precompiled header is a system header, so at
    # -O3 it reports the standard library's own string copies as overflows and out-of-bounds
    # accesses (false alarms in std::string's operator+ and insert).
    target_compile_options(${target} PRIVATE -Wno-stringop-overflow -Wno-array-bounds)
  endif()
endfunction()
