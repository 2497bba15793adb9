# sr_embed_shaders(target folder)
# Turns every <folder>/*.glsl into a header in the build folder that holds its text as a C++
# string, so the shaders are edited as GLSL and still ship inside the program (no files to
# find at run time, on a phone least of all). src/<path>/Name.glsl becomes
#   #include "<path>/Name.glsl.h"   ->   Platform::Shaders::kName
# A line `#include "Other.glsl"` is replaced by that file's text (from the same folder), so
# code that several shaders need is written once.
#
# Run with -P, the same file makes one header: -DSHADER_IN=... -DSHADER_OUT=... -DSHADER_NAME=...

if(CMAKE_SCRIPT_MODE_FILE)
  function(sr_shader_text file depth out)
    if(depth GREATER 8)
      message(FATAL_ERROR "${file}: shader includes nest too deep")
    endif()
    get_filename_component(dir "${file}" DIRECTORY)
    file(READ "${file}" text)
    string(REGEX MATCHALL "#include \"[A-Za-z0-9_.]+\"" includes "${text}")
    foreach(line ${includes})
      string(REGEX REPLACE "#include \"(.*)\"" "\\1" name "${line}")
      if(NOT EXISTS "${dir}/${name}")
        message(FATAL_ERROR "${file}: included shader ${name} is not in ${dir}")
      endif()
      math(EXPR next "${depth} + 1")
      sr_shader_text("${dir}/${name}" ${next} included)
      string(REPLACE "${line}" "${included}" text "${text}")
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
  endfunction()

  sr_shader_text("${SHADER_IN}" 0 text)
  string(FIND "${text}" ")glsl\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${SHADER_IN}: the text )glsl\" would end the C++ string early")
  endif()
  get_filename_component(file_name "${SHADER_IN}" NAME)
  file(WRITE "${SHADER_OUT}.new"
       "// Made by the build from ${file_name}; edit that file instead.\n#pragma once\n\n"
       "namespace Platform::Shaders {\n"
       "inline constexpr const char k${SHADER_NAME}[] = R\"glsl(${text})glsl\";\n"
       "}  // namespace Platform::Shaders\n")
  # An unchanged header keeps its time, so what includes it is not built again.
  file(COPY_FILE "${SHADER_OUT}.new" "${SHADER_OUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${SHADER_OUT}.new")
  return()
endif()

set(SR_EMBED_SHADERS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(sr_embed_shaders target folder)
  file(GLOB shaders CONFIGURE_DEPENDS ${folder}/*.glsl)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${folder})
  set(out_dir ${CMAKE_BINARY_DIR}/generated/${rel})
  set(headers "")
  foreach(shader ${shaders})
    get_filename_component(name ${shader} NAME_WE)
    set(header ${out_dir}/${name}.glsl.h)
    # Every shader of the folder is a dependency: any of them may be included.
    add_custom_command(
      OUTPUT ${header}
      COMMAND ${CMAKE_COMMAND} -DSHADER_IN=${shader} -DSHADER_OUT=${header} -DSHADER_NAME=${name}
              -P ${SR_EMBED_SHADERS_SCRIPT}
      DEPENDS ${shaders} ${SR_EMBED_SHADERS_SCRIPT}
      COMMENT "Embedding shader ${name}.glsl"
      VERBATIM)
    list(APPEND headers ${header})
  endforeach()
  target_sources(${target} PRIVATE ${headers})
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endfunction()
