# Language level, warnings and code generation, the same for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Fused multiply-adds would make geometry and pictures differ from one processor to the next.
add_compile_options(-ffp-contract=off -fno-math-errno)
# Designated initialisers leave members to their defaults on purpose.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 raises these falsely inside std::string and std::vector (GCC bugs 105329 and 107852).
  add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)
else()
  # Clang reports the deprecated calls inside GCC 12's own std::stable_sort.
  add_compile_options(-Wno-deprecated-declarations)
endif()

set(VOXTREL_SANITIZERS "" CACHE STRING "Comma-separated list for -fsanitize")
if(VOXTREL_SANITIZERS)
  set(CMAKE_CXX_FLAGS_RELEASE "-O1 -g1 -D_GLIBCXX_ASSERTIONS")
  add_compile_options(-fsanitize=${VOXTREL_SANITIZERS} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -Wno-uninitialized
                      $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  add_link_options(-fsanitize=${VOXTREL_SANITIZERS})
endif()

# Qt, Mesa and PoCL are not built with ThreadSanitizer, and hand work between their own threads
# through futexes it cannot see. So the copies, allocations and frees that they make inside their
# own code go unchecked; every access of ours is still checked, also when Qt or a driver calls us.
set(VOXTREL_TSAN_OPTIONS "ignore_noninstrumented_modules=1 second_deadlock_stack=1 history_size=7")

# Paths relative to the checkout let several checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()
