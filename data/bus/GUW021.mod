# Demo module GUW021: made-up configuration bytes
neuron-id 05A10002124A
program-id GUW02101
F000: 01 00 03 01 04 02 00 03 01 04 02 00 03 01 04 02
