# Demo module KOP301: made-up configuration bytes
neuron-id 05A100081828
program-id KOP30101
F000: 01 01 04 02 00 03 01 04 02 00 03 01 04 02 00 03
F010: 01 04 02 00
