# Warnings are errors on our own code only; third-party headers come in as SYSTEM.
function(gloomhold_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # A node's own init takes other arguments than Node::init on purpose (create() + init); clang's
  # -Wall counts that as hiding it, gcc's does not (the browser's build is clang's).
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wno-overloaded-virtual)
  endif()
endfunction()
