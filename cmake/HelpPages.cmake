# The user's help: the pages of docs/help/ and the project page, made into HTML at build time so
# that any browser shows them, and put beside the library in help/, where Scene Setup's help opens
# help/index.html when no other address is set.
#
#     voxtrel_help_pages(TARGET)    TARGET depends on the pages, so whatever builds it builds them

find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(voxtrel_help_pages target)
  file(GLOB help_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/help/*.md)
  list(APPEND help_sources ${PROJECT_SOURCE_DIR}/docs/project.md)
  set(help_pictures ${PROJECT_SOURCE_DIR}/docs/images/scene-setup.png)
  set(converter ${PROJECT_SOURCE_DIR}/cmake/markdown-to-html.py)
  set(folder ${PROJECT_BINARY_DIR}/help)

  set(pages)
  foreach(source IN LISTS help_sources)
    get_filename_component(stem ${source} NAME_WE)
    list(APPEND pages ${folder}/${stem}.html)
  endforeach()
  add_custom_command(OUTPUT ${pages}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
    COMMAND ${Python3_EXECUTABLE} ${converter} ${folder} ${help_sources} ${help_pictures}
    COMMAND ${CMAKE_COMMAND} -E copy ${help_pictures} ${folder}
    DEPENDS ${converter} ${help_sources} ${help_pictures}
    COMMENT "Making the help pages")
  add_custom_target(help_pages ALL DEPENDS ${pages})
  add_dependencies(${target} help_pages)
endfunction()
