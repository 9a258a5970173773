# Warnings are on for every target of ours; korvex_warnings(target) applies them. CI (make test)
# turns them into errors, so a new warning fails the run.
option(KORVEX_WERROR "Treat warnings as errors" OFF)
function(korvex_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wformat=2
    $<$<BOOL:${KORVEX_WERROR}>:-Werror>)
endfunction()
