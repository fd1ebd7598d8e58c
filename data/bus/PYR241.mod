# Demo module PYR241: made-up configuration bytes
neuron-id 05A1001323BF
program-id PYR24101
F000: 01 02 00 03 01 04
F010: 01 03 01 04 02 00 03 01 04 02 00 03 01 04 02 00
F020: 03 01 04 02
