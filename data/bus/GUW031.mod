# Demo module GUW031: made-up configuration bytes
neuron-id 05A10003136F
program-id GUW03101
F000: 01 02 03 04 05 06 07 08 41 42 43 44 45 46 47 48
