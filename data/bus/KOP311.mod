# Demo module KOP311: made-up configuration bytes
neuron-id 05A10009194D
program-id KOP31101
F000: 01 02 00 03 01 04 02 00 03 01 04 02 00 03 01 04
F010: 02 00
