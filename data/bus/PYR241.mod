# Demo module PYR241: made-up configuration bytes
neuron-id 05A1001323BF
program-id PYR24101
F000: 02 10 00 01 01 00
F010: 08 00 08 01 08 02 08 03 08 04 05 88 0A 01 0C 00
F020: 11 1F 0B 00
