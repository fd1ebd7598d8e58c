# Demo module DUV021: made-up configuration bytes
neuron-id 05A100011125
program-id DUV02101
F000: 03 01 01 0D 01
F010: 00 00 00 03 00 0C 00 20 FF 00 00 FF 00 00 32 85
F020: 02 01
