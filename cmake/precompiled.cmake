# Two ways to compile each header once instead of once a file, both on when
# no compiler launcher is set (a fresh clone, CI) and off under a launcher
# (a developer's ccache), which can reuse neither without settings of its own
# and whose incremental builds want one object a source file.
#
# Precompiled headers: the standard library headers nearly every file
# includes, compiled once a target (tests add GoogleTest). -DTT_PCH=ON|OFF.
#
# Unity builds of the libraries: eight sources compiled as one, so their
# common headers are parsed and their shared templates generated once a
# batch rather than once a file. Two file-local helpers of the same name in
# one batch clash there; such a file is left out below. -DTT_UNITY=ON|OFF.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(TT_BATCH_DEFAULT OFF)
else()
  set(TT_BATCH_DEFAULT ON)
endif()
option(TT_PCH "Precompile the common standard headers" ${TT_BATCH_DEFAULT})
option(TT_UNITY "Compile the libraries' sources in batches (unity build)" ${TT_BATCH_DEFAULT})

set(TT_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional>
  <string> <string_view> <unordered_map> <utility> <variant> <vector>)

function(tt_precompile target)
  if(TT_PCH)
    target_precompile_headers(${target} PRIVATE ${TT_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# Files whose file-local names clash with a neighbour's in a batch.
set(TT_UNITY_ALONE
  engine/prefs/prefs.cpp
  engine/ui/ui_tree.cpp)

set(TT_UNITY_BATCH 8)

# Every configure writes each batched library's sources in their order to
# unity/TARGET.txt, with or without a launcher, so the build.unity test
# (tests/build/check_unity.py) finds a clash before a fresh clone does.
function(tt_batch target)
  get_target_property(sources ${target} SOURCES)
  set(listing "${TT_UNITY_BATCH}\n")
  foreach(source ${sources})
    if(source MATCHES "\\.cpp$")
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
      if(relative IN_LIST TT_UNITY_ALONE)
        string(APPEND listing "${source}\talone\n")
      else()
        string(APPEND listing "${source}\n")
      endif()
    endif()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/unity/${target}.txt "${listing}")
  if(TT_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TT_UNITY_BATCH})
    foreach(file ${TT_UNITY_ALONE})
      set_source_files_properties(${CMAKE_SOURCE_DIR}/${file} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
  endif()
endfunction()
