# The graph routine on a copy of the example: "&Graph 2D", a Zoom and a Superzoom redraw.
if(TARGET vektrum_graph)
  add_executable(vektrum_bench ${CMAKE_CURRENT_LIST_DIR}/vektrum_bench.cpp)
  target_link_libraries(vektrum_bench PRIVATE vektrum_graph platform_testing benchmark::benchmark)
  target_compile_definitions(vektrum_bench PRIVATE EXAMPLES_DIR="${CMAKE_SOURCE_DIR}/examples")
endif()
