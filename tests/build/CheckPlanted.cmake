cmake_minimum_required(VERSION 3.25)
# The unit-order check over a planted tree (see CheckUnitOrder.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/UnitOrder.cmake)
zelpa_check_unit_order(${PLANTED} ${ZELPA_UNIT_ORDER})
