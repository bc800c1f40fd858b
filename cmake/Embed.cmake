# voxtrel_embed(<target> FUNCTION <name> FOLDER <folder> PATTERNS <glob>...)
#
# Compiles the matching files below <folder> into <target>, and defines
#
#     std::string_view voxtrel::<name>(std::string_view path);
#
# which gives the bytes of the file with that path relative to <folder>, or an empty view. A zero
# byte follows the view, so text can go straight to a C interface. The target's own header declares
# the function.
function(voxtrel_embed target)
  cmake_parse_arguments(ARG "" "FUNCTION;FOLDER" "PATTERNS" ${ARGN})
  cmake_path(ABSOLUTE_PATH ARG_FOLDER NORMALIZE)
  list(TRANSFORM ARG_PATTERNS PREPEND ${ARG_FOLDER}/)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARG_PATTERNS})

  set(script ${PROJECT_SOURCE_DIR}/cmake/WriteEmbeddedFiles.cmake)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${ARG_FUNCTION}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DFUNCTION=${ARG_FUNCTION} -DFOLDER=${ARG_FOLDER} "-DFILES=${files}"
            -DOUTPUT=${output} -P ${script}
    DEPENDS ${files} ${script}
    COMMENT "Embedding the files of ${ARG_FUNCTION}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
