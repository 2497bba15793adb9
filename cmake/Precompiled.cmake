# Precompiled headers for the modules.
# Precompiles the headers nearly every source of a module parses: the standard library
# parts the code uses most and the math library, through the game's own Math.h so that
# its configuration macros come first. The JSON library stays out: few files read JSON,
# and every file would pay for loading it. SR_PCH=OFF builds without, which also shows
# a file that forgot an include the precompiled header was providing.
option(SR_PCH "Precompile the common third-party and standard headers" ON)

# sr_precompile(target [DEPS module...] [LIBS lib...]) with the module's own lists.
# Modules that compile with the same macros share one precompiled header, made by the
# first of them (a copy per module would take a disk). Only pkg-config libraries add
# macros (SDL2_mixer's cflags define feature macros), so the libraries of that kind a
# module reaches, itself or through its dependencies, pick its header.
function(sr_precompile target)
  cmake_parse_arguments(P "" "" "DEPS;LIBS" ${ARGN})
  set(flavour "")
  foreach(lib ${P_LIBS})
    if(lib MATCHES "^PkgConfig::")
      list(APPEND flavour ${lib})
    endif()
  endforeach()
  foreach(dep ${P_DEPS})
    sr_target_name(${dep} dt)
    get_property(f GLOBAL PROPERTY SR_PCH_FLAVOUR_${dt})
    list(APPEND flavour ${f})
  endforeach()
  list(REMOVE_DUPLICATES flavour)
  list(SORT flavour)
  set_property(GLOBAL PROPERTY SR_PCH_FLAVOUR_${target} "${flavour}")
  if(NOT SR_PCH)
    return()
  endif()
  string(MAKE_C_IDENTIFIER "pch_${flavour}" key)
  get_property(owner GLOBAL PROPERTY SR_PCH_OWNER_${key})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    set_property(GLOBAL PROPERTY SR_PCH_OWNER_${key} ${target})
    target_precompile_headers(${target} PRIVATE
      <algorithm> <cmath> <cstdint> <functional> <memory> <optional> <string> <string_view>
      <unordered_map> <vector>
      "${CMAKE_SOURCE_DIR}/src/platform/core/Math.h")
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 forgets that a header read from a precompiled header is a system header, so at
    # -O3 it reports the standard library's own string copies as overflows and out-of-bounds
    # accesses (false alarms in std::string's operator+ and insert).
    target_compile_options(${target} PRIVATE -Wno-stringop-overflow -Wno-array-bounds)
  endif()
endfunction()
