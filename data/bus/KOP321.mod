# Demo module KOP321: made-up configuration bytes
neuron-id 05A1000A1A72
program-id KOP32101
F000: 01 03 01 04 02 00 03 01 04 02 00 03
F010: 01 04 02 00 03 01 04 02
