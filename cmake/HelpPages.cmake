# The user's help: the pages of docs/help/ and the project page, made into HTML at build time so
# that any browser shows them, and put beside the library in help/, where Scene Setup's help opens
# help/index.html when no other address is set.
#
#     voxtrel_help_pages(TARGET)    TARGET depends on the pages, so whatever builds it builds them

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The pages are made with Python-Markdown. The system's package of it serves the system's
# interpreter, which another one found first on the PATH, such as a version manager's, may hide.
if(NOT VOXTREL_MARKDOWN_PYTHON)
  foreach(python IN ITEMS ${Python3_EXECUTABLE} /usr/bin/python3)
    execute_process(COMMAND ${python} -c "import markdown" RESULT_VARIABLE failed
                    OUTPUT_QUIET ERROR_QUIET)
    if(NOT failed)
      set(VOXTREL_MARKDOWN_PYTHON ${python} CACHE FILEPATH "Python with Python-Markdown")
      break()
    endif()
  endforeach()
  if(NOT VOXTREL_MARKDOWN_PYTHON)
    message(FATAL_ERROR "The help pages need Python-Markdown: scripts/install-deps installs it")
  endif()
endif()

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
    COMMAND ${VOXTREL_MARKDOWN_PYTHON} ${converter} ${folder} ${help_sources} ${help_pictures}
    COMMAND ${CMAKE_COMMAND} -E copy ${help_pictures} ${folder}
    DEPENDS ${converter} ${help_sources} ${help_pictures}
    COMMENT "Making the help pages")
  add_custom_target(help_pages ALL DEPENDS ${pages})
  add_dependencies(${target} help_pages)
endfunction()
