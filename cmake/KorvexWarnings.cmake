# Warnings are on for every target of ours; korvex_warnings(target) applies them.
function(korvex_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wformat=2)
endfunction()
