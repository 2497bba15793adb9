# sr_module(path [DIRS d...] [DEPS module...] [LIBS lib...] [CROSS from:to...])
# A module is a static library named after its path (platform/core -> platform_core)
# made of every .cpp below src/<path> (or below src/<d> for each of DIRS). DEPS are the
# only modules its sources may include from (and what those build on); the layering check
# (scripts/check-layering.py) reads these calls and fails on any other include; it also
# reads CROSS, the links between folders of one module that point against their order.
# Types are registered by each module's RegisterTypes function, so modules link normally.
function(sr_target_name path out)
  string(REPLACE "/" "_" name "${path}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

function(sr_module path)
  cmake_parse_arguments(M "" "" "DIRS;DEPS;LIBS;CROSS" ${ARGN})
  sr_target_name(${path} target)
  set(sources "")
  if(M_DIRS)
    foreach(d ${M_DIRS})
      file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp)
      list(APPEND sources ${s})
    endforeach()
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${path}/*.cpp)
  endif()
  if(NOT sources)
    message(FATAL_ERROR "module ${path} has no sources; add it once its folder has code")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  # Per-module build settings (such as a precompiled header) go here.

  foreach(dep ${M_DEPS})
    sr_target_name(${dep} dt)
    target_link_libraries(${target} PUBLIC ${dt})
  endforeach()
  if(M_LIBS)
    target_link_libraries(${target} PUBLIC ${M_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SR_MODULES ${path})
endfunction()

function(sr_link_modules target)
  foreach(dep ${ARGN})
    sr_target_name(${dep} dt)
    target_link_libraries(${target} PUBLIC ${dt})
  endforeach()
endfunction()
