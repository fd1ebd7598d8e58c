# Demo module KOP301: made-up configuration bytes
neuron-id 05A100081828
program-id KOP30101
F000: 03 00 01 01 00 83 52 49 00 80 03 41 00 00 00 00
F010: 00 0F 00 00
