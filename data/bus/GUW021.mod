# Demo module GUW021: made-up configuration bytes
neuron-id 05A10002124A
program-id GUW02101
F000: 00 01 02 03 04 05 06 07 40 41 42 43 44 45 46 87
