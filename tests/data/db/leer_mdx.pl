# Lists the tags of a production index with XBase::Index (libdbd-xbase-perl)
# and, for each tag, the record numbers in the order the index gives them:
#   TAG <name> <n1> <n2> ...
use strict;
use warnings;
use XBase::Index;

my $archivo = shift @ARGV;
my $indice = XBase::Index->new($archivo) or die XBase::Index->errstr;
for my $tag ($indice->tags) {
    my $t = XBase::Index->new($archivo, 'tag' => $tag) or die XBase::Index->errstr;
    $t->prepare_select;
    my @registros;
    while (my ($clave, $registro) = $t->fetch) {
        push @registros, $registro;
    }
    print join(' ', 'TAG', $tag, @registros), "\n";
}
