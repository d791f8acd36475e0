# Precompiled headers: the standard library headers nearly every file
# includes, compiled once a target instead of once a file (tests add
# GoogleTest). A compiler cache (a developer's ccache) cannot reuse files
# built against a precompiled header without settings of its own, so a build
# that runs through a launcher goes without; -DTT_PCH=ON or OFF decides.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(TT_PCH_DEFAULT OFF)
else()
  set(TT_PCH_DEFAULT ON)
endif()
option(TT_PCH "Precompile the common standard headers" ${TT_PCH_DEFAULT})

set(TT_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional>
  <string> <string_view> <unordered_map> <utility> <variant> <vector>)

function(tt_precompile target)
  if(TT_PCH)
    target_precompile_headers(${target} PRIVATE ${TT_PCH_HEADERS} ${ARGN})
  endif()
endfunction()
