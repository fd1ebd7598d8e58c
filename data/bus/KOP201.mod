# Demo module KOP201: made-up configuration bytes
neuron-id 05A1000515B9
program-id KOP20101
F000: 02 10 00 00 00 41 35 0A 10 03 05
