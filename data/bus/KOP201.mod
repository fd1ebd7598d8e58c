# Demo module KOP201: made-up configuration bytes
neuron-id 05A1000515B9
program-id KOP20101
F000: 01 03 01 04 02 00 03 01 04 02 00
