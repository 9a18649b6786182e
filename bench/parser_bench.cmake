# Our compiled postfix code against muparser on the same expressions. muparser is used by this
# benchmark only, never by the programs.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(MUPARSER QUIET IMPORTED_TARGET muparser)
endif()
if(NOT MUPARSER_FOUND)
  message(STATUS "muparser not found: parser_bench is not built")
  return()
endif()

add_executable(parser_bench ${CMAKE_CURRENT_LIST_DIR}/parser_bench.cpp)
target_link_libraries(parser_bench PRIVATE vektrum_parser benchmark::benchmark PkgConfig::MUPARSER)
