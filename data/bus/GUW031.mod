# Demo module GUW031: made-up configuration bytes
neuron-id 05A10003136F
program-id GUW03101
F000: 01 01 04 02 00 03 01 04 02 00 03 01 04 02 00 03
