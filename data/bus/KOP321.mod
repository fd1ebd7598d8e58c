# Demo module KOP321: made-up configuration bytes
neuron-id 05A1000A1A72
program-id KOP32101
F000: 01 01 00 00 02 05 00 5A 00 00 04 E0
F010: 00 00 00 00 00 C5 00 00
