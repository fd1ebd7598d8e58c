# Demo module DUV021: made-up configuration bytes
neuron-id 05A100011125
program-id DUV02101
F000: 01 04 02 00 03
F010: 01 00 03 01 04 02 00 03 01 04 02 00 03 01 04 02
F020: 00 03
