# Demo module KOP211: made-up configuration bytes
neuron-id 05A1000616DE
program-id KOP21101
F000: 01 00 00 00 00 87 1A 09 12 07 03
