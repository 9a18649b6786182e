# The built-in models over 500 points: each model on its own, and all 208 in turn.
add_executable(models_bench ${CMAKE_CURRENT_LIST_DIR}/models_bench.cpp)
target_link_libraries(models_bench PRIVATE vektrum_parser benchmark::benchmark)
