# One full curve build (three input files in, five curve files and the marker out) at 500 grid
# points, for a seven-parameter built-in model and for a user formula.
add_executable(builder_bench ${CMAKE_CURRENT_LIST_DIR}/builder_bench.cpp)
target_link_libraries(builder_bench PRIVATE vektrum_parser benchmark::benchmark)
